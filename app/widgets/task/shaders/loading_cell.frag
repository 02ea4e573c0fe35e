VARYING vec3 v_normal;
VARYING vec3 v_view;
VARYING vec3 v_local;
VARYING vec2 v_uv;

// A lattice round the orb: thin meridians and parallels that glow at the rim, fading out as
// "progress" runs to 1.
void MAIN()
{
    vec2 grid = abs(fract(v_uv * vec2(18.0, 9.0)) - 0.5);
    float line = 1.0 - smoothstep(0.0, 0.06, min(grid.x, grid.y));
    float facing = abs(dot(normalize(v_normal), normalize(v_view)));
    float rim = pow(1.0 - facing, 1.5);
    float alpha = line * (0.25 + 0.75 * rim) * (1.0 - progress);
    FRAGCOLOR = vec4(vec3(0.55, 0.6, 1.0) * alpha, alpha);
}
