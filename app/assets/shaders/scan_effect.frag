#version 440
// The scan over a picture that becomes a model: a bright horizontal line sweeps down as
// `progress` runs from 0 to 1, leaving a faint tint behind it; `scan_effect` 0 shows the picture
// untouched. `size` is the item's size in pixels (the line keeps its thickness at any size).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float scan_effect;
    float progress;
    vec2 size;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 c = texture(source, qt_TexCoord0);
    float h = max(size.y, 1.0);
    float y = qt_TexCoord0.y * h;
    float line_y = progress * h;
    float thickness = 6.0;
    float line = exp(-pow((y - line_y) / thickness, 2.0));
    float trail = smoothstep(line_y - h * 0.25, line_y, y) * step(y, line_y) * 0.35;
    vec3 glow = vec3(0.55, 0.45, 1.0);
    vec3 rgb = c.rgb + glow * (line + trail) * scan_effect * c.a;
    fragColor = vec4(rgb, c.a) * qt_Opacity;
}
