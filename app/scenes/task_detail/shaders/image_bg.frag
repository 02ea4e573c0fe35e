VARYING vec2 v_uv;

// The picture background, covering the view ("bg_aspect": the picture's width over its height,
// "view_aspect" the view's), coming up from dark as "progress" runs to 1.
void MAIN()
{
    vec2 uv = v_uv - 0.5;
    float ratio = bg_aspect / max(view_aspect, 0.0001);
    if (ratio > 1.0)
        uv.x /= ratio;
    else
        uv.y *= ratio;
    uv += 0.5;
    vec3 picture = texture(bg_tex, vec2(uv.x, 1.0 - uv.y)).rgb;
    float shown = 0.35 + 0.65 * progress;
    FRAGCOLOR = vec4(picture * shown, 1.0);
}
