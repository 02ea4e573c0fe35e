VARYING vec2 v_uv;

// A quad over the whole view, behind everything else.
void MAIN()
{
    v_uv = UV0;
    POSITION = vec4(VERTEX.xy / 50.0, 0.9999, 1.0);
}
