// The energy shield: a faint sphere, brighter toward its rim, and up to 16 rings, each one
// spreading over the surface from where a shell struck and fading as it grows. Drawn additively.
in vec3 vWorld;
in vec3 vObject;
in vec3 vCentre;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec4 _Position[16];  // xyz: unit direction from the centre to the strike (world axes); w: ring radius, metres
uniform float _Intensity[16];
uniform float _Scale;  // the shield's world scale in x: the mesh's radius times it is the sphere's
out vec4 outColor;

const float kRingWidth = 0.35;  // metres

void main() {
    vec3 toPoint = vWorld - vCentre;
    vec3 direction = toPoint / max(length(toPoint), 1e-5);
    float radius = length(vObject) * _Scale;
    vec3 view = normalize(uCameraPosition - vWorld);
    float rim = pow(1.0 - abs(dot(normalize(vNormal), view)), 3.0);
    float ring = 0.0;
    for (int i = 0; i < 16; ++i) {
        if (_Intensity[i] <= 0.0) continue;
        // Along the surface from the strike to this point.
        float along = radius * acos(clamp(dot(direction, _Position[i].xyz), -1.0, 1.0));
        float d = (along - _Position[i].w) / kRingWidth;
        ring += _Intensity[i] * exp(-d * d);
    }
    vec3 tint = vColor.rgb;
    // Overlapping rings add up, short of white.
    vec3 rgb = tint * vColor.a * (0.6 + 1.4 * rim) + mix(tint, vec3(1.0), 0.3) * (1.0 - exp(-ring));
    outColor = vec4(rgb, 1.0);
}
