// The stand-alone vignette: the picture darkened toward its corners.
in vec2 uv;
out vec4 outColor;
uniform sampler2D _MainTex;
uniform float _VignettePower;
void main() {
    vec4 color = texture(_MainTex, uv);
    float edge = 16.0 * uv.x * uv.y * (1.0 - uv.x) * (1.0 - uv.y);
    color.rgb *= pow(clamp(edge, 0.0, 1.0), _VignettePower);
    outColor = color;
}
