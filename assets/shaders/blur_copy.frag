// The blur's downsampling copy: linear filtering of the larger picture.
in vec2 uv;
out vec4 outColor;
uniform sampler2D _MainTex;
void main() { outColor = texture(_MainTex, uv); }
