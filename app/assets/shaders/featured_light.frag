#version 440
// A featured cover lit through its normal map: a soft key light that swings left and right with
// the cover offset (the device's tilt, -1 to 1) adds a moving sheen; rounded corners as
// vx_rounded.frag. light.x is the offset, light.y 1 when a normal map is bound.
layout(location = 0) in vec2 tex_coord;
layout(location = 1) in vec2 local_pos;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float radius;
    float noise_scale;
    float noise_intensity;
    vec4 rect;
    vec4 frost;
    vec4 light;
};
layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D normal_tex;

float coverage(vec2 p, vec2 size, float r) {
    r = min(r, 0.5 * min(size.x, size.y));
    vec2 q = abs(p - 0.5 * size) - (0.5 * size - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - d, 0.0, 1.0);
}

void main() {
    vec4 c = texture(source, tex_coord);
    if (light.y > 0.5) {
        vec3 n = normalize(texture(normal_tex, tex_coord).xyz * 2.0 - 1.0);
        vec3 l = normalize(vec3(light.x * 0.9, 0.45, 0.75));
        float facing = max(dot(n, l), 0.0);
        // Flat parts (the backdrop) stay as they are; curved parts catch the moving light.
        float curved = 1.0 - n.z;
        float sheen = pow(facing, 12.0) * 0.45 + (facing - 0.75) * 0.25 * curved;
        c.rgb = clamp(c.rgb + vec3(sheen) * c.a, 0.0, 1.0);
    }
    fragColor = c * coverage(local_pos, rect.zw, radius) * qt_Opacity;
}
