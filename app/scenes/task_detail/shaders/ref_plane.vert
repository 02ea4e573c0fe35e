VARYING vec4 v_clip;
VARYING vec2 v_uv;

void MAIN()
{
    v_clip = MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
    v_uv = UV0;
    POSITION = v_clip;
}
