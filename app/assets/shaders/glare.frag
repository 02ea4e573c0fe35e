#version 440
// A soft band of light, slanted like a reflection, that sweeps across the item as `time` runs
// from 0 to 1; strongest at the top edge and fading downwards.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float time;
    vec4 tint;
};

void main() {
    vec2 extent = max(size, vec2(1.0));
    vec2 px = qt_TexCoord0 * extent;
    const float slant = 0.36; // tan(20 degrees)
    float span = extent.x + extent.y * slant;
    float centre = mix(-0.2 * span, 1.2 * span, time);
    float d = px.x + px.y * slant - centre;
    float width = 0.12 * span;
    float band = exp(-(d * d) / (width * width));
    float a = band * (1.0 - 0.7 * qt_TexCoord0.y) * 0.6 * tint.a * qt_Opacity;
    fragColor = vec4(tint.rgb * a, a);
}
