#version 440
// Frosted glass over a placeholder: the picture under a pale tint with a fine grain, in a
// rounded rectangle. noise_scale sets the grain size, noise_intensity its strength.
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
};
layout(binding = 1) uniform sampler2D source;

float coverage(vec2 p, vec2 size, float r) {
    r = min(r, 0.5 * min(size.x, size.y));
    vec2 q = abs(p - 0.5 * size) - (0.5 * size - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - d, 0.0, 1.0);
}

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    vec4 c = texture(source, tex_coord);
    float grain = hash(floor(local_pos / max(noise_scale, 1.0))) - 0.5;
    vec3 rgb = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    vec3 tinted = clamp(mix(rgb, frost.rgb, frost.a) + grain * 0.12 * noise_intensity, 0.0, 1.0);
    fragColor = vec4(tinted * c.a, c.a) * coverage(local_pos, rect.zw, radius) * qt_Opacity;
}
