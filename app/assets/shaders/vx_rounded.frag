#version 440
// A picture with rounded corners (antialiased by one pixel).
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

void main() {
    vec4 c = texture(source, tex_coord);
    fragColor = c * coverage(local_pos, rect.zw, radius) * qt_Opacity;
}
