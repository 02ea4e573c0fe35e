#version 440
// The textured quad of a featured cover: as vx_texture.vert, with the light block of
// featured_light.frag.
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
    vec4 rect;
    vec4 frost;
    vec4 light;
};

void main() {
    tex_coord = qt_VertexTexCoord;
    local_pos = qt_VertexPosition.xy - rect.xy;
    gl_Position = qt_Matrix * qt_VertexPosition;
}
