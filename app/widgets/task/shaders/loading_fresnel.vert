VARYING vec3 v_normal;
VARYING vec3 v_view;
VARYING vec3 v_local;
VARYING vec2 v_uv;

void MAIN()
{
    vec4 world = MODEL_MATRIX * vec4(VERTEX, 1.0);
    v_normal = normalize(NORMAL_MATRIX * NORMAL);
    v_view = normalize(CAMERA_POSITION - world.xyz);
    v_local = VERTEX;
    v_uv = UV0;
    POSITION = MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
}
