#version 440
// A picture multiplied by a colour (its alpha included): white keeps the picture.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 tint;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    // The picture is premultiplied; so is the result.
    vec4 c = texture(source, qt_TexCoord0);
    fragColor = vec4(c.rgb * tint.rgb, c.a) * tint.a * qt_Opacity;
}
