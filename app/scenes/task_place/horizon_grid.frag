// Half-metre lines round the edited model ("entity_trans": its x, z and scale), fading out
// with the distance from it; the radius grows with the model's scale.
VARYING vec2 ground;

void MAIN()
{
    vec2 p = ground / 0.5;
    vec2 g = abs(fract(p - 0.5) - 0.5) / fwidth(p);
    float line = 1.0 - min(min(g.x, g.y), 1.0);
    float d = length(ground - entity_trans.xy) / (2.5 * max(entity_trans.z, 0.2));
    float fade = 1.0 - smoothstep(0.3, 1.0, d);
    FRAGCOLOR = vec4(grid_color.rgb, grid_color.a * line * fade);
}
