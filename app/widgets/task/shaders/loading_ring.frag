VARYING vec3 v_normal;
VARYING vec3 v_view;
VARYING vec3 v_local;
VARYING vec2 v_uv;

// A thin tilted ring: only the cylinder's side, brighter on one side so it reads as turning.
void MAIN()
{
    if (abs(v_local.y) > 49.0 && abs(normalize(v_normal).y) > 0.5)
        discard;
    float a = atan(v_local.z, v_local.x);
    float sweep = 0.35 + 0.65 * (0.5 + 0.5 * sin(a * 1.0));
    float alpha = sweep * (1.0 - progress) * 0.85;
    FRAGCOLOR = vec4(vec3(0.75, 0.55, 1.0) * alpha, alpha);
}
