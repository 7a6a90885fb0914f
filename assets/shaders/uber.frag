// The camera's composition: glitch with colour drift, vignette, grading through a 3D table.
in vec2 uv;
out vec4 outColor;
uniform sampler2D _MainTex;
uniform vec4 _ScanLineJitter;   // x: displacement, y: threshold
uniform vec4 _VerticalJump;     // x: amount, y: phase
uniform float _HorizontalShake;
uniform vec4 _ColorDrift;       // x: amount
uniform float _VignettePower;
uniform sampler3D _ClutTex;
uniform float _Amount;
uniform vec4 _TintColor;
uniform float _Hue;
uniform float _Saturation;
uniform float _Brightness;
uniform float _Contrast;
uniform float _Scale;
uniform float _Offset;

float Noise(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

vec3 RotateHue(vec3 c, float turns) {
    // Rodrigues' rotation about the grey axis.
    float a = turns * 6.2831853;
    vec3 k = vec3(0.57735);
    float cs = cos(a);
    return c * cs + cross(k, c) * sin(a) + k * dot(k, c) * (1.0 - cs);
}

void main() {
    vec4 color;
#ifdef _CHROMATIC_ABERRATION
    float v = uv.y;
    float jitter = Noise(vec2(v, _VerticalJump.y)) * 2.0 - 1.0;
    jitter *= step(_ScanLineJitter.y, abs(jitter)) * _ScanLineJitter.x;
    float jump = mix(v, fract(v + _VerticalJump.y), _VerticalJump.x);
    float shake = (Noise(vec2(_VerticalJump.y, 2.0)) - 0.5) * _HorizontalShake;
    float drift = sin(jump) * _ColorDrift.x;
    vec4 a = texture(_MainTex, fract(vec2(uv.x + jitter + shake, jump)));
    vec4 b = texture(_MainTex, fract(vec2(uv.x + jitter + shake + drift, jump)));
    color = vec4(a.r, b.g, a.b, a.a);
#else
    color = texture(_MainTex, uv);
#endif
#ifdef _COLOR_GRADING
    vec3 c = clamp(color.rgb, 0.0, 1.0);
    vec3 graded = texture(_ClutTex, c * _Scale + _Offset).rgb * _TintColor.rgb;
    graded = RotateHue(graded, _Hue);
    float luma = dot(graded, vec3(0.2126, 0.7152, 0.0722));
    graded = mix(vec3(luma), graded, _Saturation) * _Brightness;
    graded = (graded - 0.5) * _Contrast + 0.5;
    color.rgb = mix(color.rgb, graded, _Amount);
#endif
#ifdef _VIGNETTE
    // 1 at the centre, falling to 0 at the corners; the power sets how far in it reaches.
    float edge = 16.0 * uv.x * uv.y * (1.0 - uv.x) * (1.0 - uv.y);
    color.rgb *= pow(clamp(edge, 0.0, 1.0), _VignettePower);
#endif
    outColor = color;
}
