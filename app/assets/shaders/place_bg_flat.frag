#version 440
// The scene page's flat background while it slides: the ground's "bg_color", a little lighter
// at the top.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 bg_color;
};

void main() {
    vec3 c = mix(bg_color.rgb * 1.06, bg_color.rgb * 0.94, qt_TexCoord0.y);
    fragColor = vec4(min(c, vec3(1.0)), 1.0) * qt_Opacity;
}
