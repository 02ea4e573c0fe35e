VARYING vec2 v_uv;
VARYING vec3 v_tint;
VARYING float v_gather;

// A soft round spark, violet to cyan, dim while loading ("albedo_mul" 0.14) and bright as it
// lands; it fades at the very end of the finish.
void MAIN()
{
    float d = length(v_uv - vec2(0.5));
    float spark = smoothstep(0.5, 0.0, d);
    vec3 color = mix(vec3(0.55, 0.35, 1.0), vec3(0.3, 0.9, 1.0), v_tint.r);
    float fade = loading_done ? 1.0 - smoothstep(0.85, 1.0, timer) : 1.0;
    float alpha = spark * fade * (0.5 + 0.5 * v_gather);
    FRAGCOLOR = vec4(color * (0.35 + albedo_mul * 1.4) * alpha, alpha);
}
