#version 440
// The photo view's mask: the stage dimmed outside the frame, the frame cut out with rounded
// corners and a thin light edge. The frame comes as its centre and size in fractions of the mask.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 cutout_position;
    vec2 cutout_size;
    vec2 pixel_size;
    float dim;
    float radius;
};

void main() {
    vec2 p = qt_TexCoord0 * pixel_size;
    vec2 c = cutout_position * pixel_size;
    vec2 h = cutout_size * pixel_size * 0.5;
    float r = min(radius, min(h.x, h.y));
    vec2 q = abs(p - c) - h + vec2(r);
    // Signed distance to the rounded frame: below zero inside.
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float outside = smoothstep(-0.75, 0.75, d);
    float edge = 1.0 - smoothstep(0.75, 2.0, abs(d + 1.0));
    // Premultiplied: black at `dim` outside, a white line on the edge.
    vec4 shade = vec4(0.0, 0.0, 0.0, dim * outside);
    vec4 line = vec4(0.85) * edge;
    fragColor = (line + shade * (1.0 - line.a)) * qt_Opacity;
}
