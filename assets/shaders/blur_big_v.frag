// Separable Gaussian blur, big, vertical: 13 taps spaced by "_Radius" texels.
in vec2 uv;
out vec4 outColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Radius;
vec3 Load(vec2 p) {
    vec3 c = texture(_MainTex, p).rgb;
#ifdef GAMMA_CORRECTION
    c = pow(max(c, vec3(0.0)), vec3(2.2));
#endif
    return c;
}
void main() {
    const int half_ = 6;
    vec2 step_ = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Radius;
    float sigma = float(half_) * 0.5 + 0.5;
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int i = -half_; i <= half_; ++i) {
        float w = exp(-float(i * i) / (2.0 * sigma * sigma));
        sum += Load(uv + step_ * float(i)) * w;
        weights += w;
    }
    vec3 c = sum / weights;
#ifdef GAMMA_CORRECTION
    c = pow(c, vec3(1.0 / 2.2));
#endif
    outColor = vec4(c, texture(_MainTex, uv).a);
}
