// From "bg_color" at the horizon to "top_color" overhead; below the horizon stays "bg_color".
VARYING vec3 dir;

void MAIN()
{
    float up = clamp(normalize(dir).y, 0.0, 1.0);
    vec3 c = mix(bg_color.rgb, top_color.rgb, smoothstep(0.0, 0.8, up));
    FRAGCOLOR = vec4(c, 1.0);
}
