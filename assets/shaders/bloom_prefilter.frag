// Bloom: the bright part of the picture.
in vec2 uv;
out vec4 outColor;
uniform sampler2D _MainTex;
uniform sampler2D _BaseTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Threshold;
uniform vec4 _Curve;  // (threshold - knee, 2 knee, 0.25 / knee)
uniform float _PrefilterOffs;
uniform float _SampleScale;
uniform float _Intensity;
float Brightness(vec3 c) { return max(max(c.r, c.g), c.b); }
// What of a colour lies above the threshold, with a soft knee below it.
vec3 Prefilter(vec3 c) {
    float br = Brightness(c);
    float rq = clamp(br - _Curve.x, 0.0, _Curve.y);
    rq = _Curve.z * rq * rq;
    return c * max(rq, br - _Threshold) / max(br, 1e-5);
}
vec3 Median(vec3 a, vec3 b, vec3 c) { return a + b + c - min(min(a, b), c) - max(max(a, b), c); }
// Four bilinear taps around uv, one texel apart: a 4 x 4 box.
vec3 Box4(vec2 p) {
    vec4 d = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    return (texture(_MainTex, p + d.xy).rgb + texture(_MainTex, p + d.zy).rgb +
            texture(_MainTex, p + d.xw).rgb + texture(_MainTex, p + d.zw).rgb) * 0.25;
}
// The same four taps, each weighted down by its brightness, so a lone bright texel does not flicker.
vec3 Box4Stable(vec2 p) {
    vec4 d = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    vec3 s1 = texture(_MainTex, p + d.xy).rgb, s2 = texture(_MainTex, p + d.zy).rgb;
    vec3 s3 = texture(_MainTex, p + d.xw).rgb, s4 = texture(_MainTex, p + d.zw).rgb;
    float w1 = 1.0 / (Brightness(s1) + 1.0), w2 = 1.0 / (Brightness(s2) + 1.0);
    float w3 = 1.0 / (Brightness(s3) + 1.0), w4 = 1.0 / (Brightness(s4) + 1.0);
    return (s1 * w1 + s2 * w2 + s3 * w3 + s4 * w4) / (w1 + w2 + w3 + w4);
}
// The upsampling filters, spread by the fractional level ("_SampleScale").
vec3 Upsample4(vec2 p) {
    vec4 d = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0) * (_SampleScale * 0.5);
    return (texture(_MainTex, p + d.xy).rgb + texture(_MainTex, p + d.zy).rgb +
            texture(_MainTex, p + d.xw).rgb + texture(_MainTex, p + d.zw).rgb) * 0.25;
}
vec3 Upsample9(vec2 p) {
    vec4 d = _MainTex_TexelSize.xyxy * vec4(1.0, 1.0, -1.0, 0.0) * _SampleScale;
    vec3 s = texture(_MainTex, p - d.xy).rgb;
    s += texture(_MainTex, p - d.wy).rgb * 2.0;
    s += texture(_MainTex, p - d.zy).rgb;
    s += texture(_MainTex, p + d.zw).rgb * 2.0;
    s += texture(_MainTex, p).rgb * 4.0;
    s += texture(_MainTex, p + d.xw).rgb * 2.0;
    s += texture(_MainTex, p + d.zy).rgb;
    s += texture(_MainTex, p + d.wy).rgb * 2.0;
    s += texture(_MainTex, p + d.xy).rgb;
    return s / 16.0;
}

void main() {
    vec2 p = uv + _MainTex_TexelSize.xy * _PrefilterOffs;
    outColor = vec4(Prefilter(texture(_MainTex, p).rgb), 1.0);
}
