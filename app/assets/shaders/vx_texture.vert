#version 440
// The textured quad of VxTexture: passes the texture coordinate and the position inside the
// drawn rectangle, for the corner rounding of the fragment shaders.
layout(location = 0) in vec4 qt_VertexPosition;
layout(location = 1) in vec2 qt_VertexTexCoord;
layout(location = 0) out vec2 tex_coord;
layout(location = 1) out vec2 local_pos;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float radius;
    float noise_scale;
    float noise_intensity;
    vec4 rect;   // x, y, width, height of the drawn rectangle
    vec4 frost;  // frosted tint, premultiplied below
};

void main() {
    tex_coord = qt_VertexTexCoord;
    local_pos = qt_VertexPosition.xy - rect.xy;
    gl_Position = qt_Matrix * qt_VertexPosition;
}
