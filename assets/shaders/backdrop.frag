// The interface's backdrop: the blurred picture, darkened.
in vec2 uv;
out vec4 outColor;
uniform sampler2D _MainTex;
uniform sampler2D _SuperBlurTexture;
uniform vec4 _Color;
void main() {
    vec4 tint = _Color == vec4(0.0) ? vec4(0.6, 0.6, 0.6, 1.0) : _Color;
    outColor = vec4(texture(_SuperBlurTexture, uv).rgb * tint.rgb, tint.a);
}
