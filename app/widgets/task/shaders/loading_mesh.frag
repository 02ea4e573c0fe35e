VARYING vec3 v_normal;
VARYING vec3 v_view;
VARYING vec3 v_local;
VARYING vec2 v_uv;

// The orb: a soft violet core with a bright rim; at the finish ("timer" 0 to 1) it flares and
// fades.
void MAIN()
{
    float facing = clamp(dot(normalize(v_normal), normalize(v_view)), 0.0, 1.0);
    float rim = pow(1.0 - facing, 2.2);
    vec3 core = vec3(0.42, 0.30, 1.0) * (0.35 + 0.65 * facing);
    vec3 color = core + vec3(0.75, 0.8, 1.0) * rim * 1.6;
    float fade = 1.0 - smoothstep(0.2, 1.0, timer);
    color *= 1.0 + timer * 2.0;
    FRAGCOLOR = vec4(color, 0.9 * fade);
}
