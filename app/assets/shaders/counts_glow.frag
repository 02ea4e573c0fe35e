#version 440
// The check-in's streak picture: a warm glow around `center_point` (in the picture's own
// pixels) laid over the picture.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    vec2 center_point;
    vec4 glow;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 base = texture(source, qt_TexCoord0);
    vec2 px = qt_TexCoord0 * max(size, vec2(1.0));
    float reach = max(size.x, size.y);
    float d = length(px - center_point) / max(reach, 1.0);
    float g = exp(-d * d * 4.0) * glow.a * base.a;
    fragColor = vec4(base.rgb + glow.rgb * g, base.a) * qt_Opacity;
}
