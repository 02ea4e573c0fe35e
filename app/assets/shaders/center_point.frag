#version 440
// A reveal that grows from a point: the source shows inside a circle around `center_point`
// whose radius follows `progress` (0 nothing, 1 all), with a bright rim at its edge. Positions
// are scene (window) coordinates: `origin` is where the item's top-left corner lies, `size` its
// size, so neighbouring items that share one centre reveal as one shape.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 center_point;
    vec2 origin;
    vec2 size;
    float progress;
    vec4 rim;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 c = texture(source, qt_TexCoord0);
    vec2 p = origin + qt_TexCoord0 * max(size, vec2(1.0));
    float reach = length(max(size, vec2(1.0))) * 1.2 + length(center_point - origin);
    float r = progress * reach;
    float d = length(p - center_point);
    float feather = max(reach * 0.06, 2.0);
    float inside = 1.0 - smoothstep(r - feather, r, d);
    float edge = exp(-pow((d - r) / feather, 2.0)) * (1.0 - progress);
    vec4 shown = c * inside;
    shown.rgb += rim.rgb * rim.a * edge * c.a;
    fragColor = shown * qt_Opacity;
}
