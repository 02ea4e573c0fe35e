// The spot light's pattern: soft cells of light (a voronoi pattern) inside the cone's disc.
VARYING vec2 uv;

vec2 cell_point(vec2 cell)
{
    return fract(sin(vec2(dot(cell, vec2(127.1, 311.7)), dot(cell, vec2(269.5, 183.3)))) * 43758.5453);
}

void MAIN()
{
    vec2 p = uv * 6.0;
    vec2 cell = floor(p);
    float best = 8.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            vec2 c = cell + vec2(x, y);
            best = min(best, length(c + cell_point(c) - p));
        }
    float disc = 1.0 - smoothstep(0.35, 0.5, length(uv - 0.5));
    float light = smoothstep(0.15, 0.6, best) * disc;
    FRAGCOLOR = vec4(tint.rgb * light * tint.a, 0.0);
}
