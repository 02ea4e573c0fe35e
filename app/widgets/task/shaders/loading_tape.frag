VARYING vec3 v_normal;
VARYING vec3 v_view;
VARYING vec3 v_local;
VARYING vec2 v_uv;

// The progress tape: the band's arc from the front, clockwise, is lit up to "progress" (0 to 1
// while downloading); from 1 to 2 the whole band fades out.
void MAIN()
{
    vec3 n = normalize(v_normal);
    if (abs(n.y) > 0.5)
        discard; // the caps
    float turn = fract(atan(v_local.x, v_local.z) / 6.2831853 + 1.0);
    float filled = step(turn, clamp(progress, 0.0, 1.0));
    float fade = 1.0 - clamp(progress - 1.0, 0.0, 1.0);
    vec3 lit = mix(vec3(0.45, 0.35, 1.0), vec3(0.35, 0.85, 1.0), turn);
    vec3 color = mix(vec3(0.22, 0.22, 0.30), lit, filled);
    float alpha = mix(0.35, 0.95, filled) * fade;
    FRAGCOLOR = vec4(color, alpha);
}
