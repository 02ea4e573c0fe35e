VARYING vec4 v_clip;
VARYING vec2 v_uv;

// The floor under the model: the mirrored camera's picture ("ref_texture") read at this
// fragment's place on the screen, shifted by "uv_offset" and fading with distance from the
// model. With "is_shadow" (over a picture background) only a soft contact shadow remains.
void MAIN()
{
    // "uv_offset" moves the bright centre of the floor towards the viewer, more for a tall model.
    float r = length(v_uv - vec2(0.5) + vec2(uv_offset.x, -uv_offset.y) * 0.35) * 2.0;
    float falloff = 1.0 - smoothstep(0.05, 1.0, r);
    if (is_shadow) {
        float shadow = (1.0 - smoothstep(0.0, 0.42, r)) * 0.45;
        FRAGCOLOR = vec4(0.0, 0.0, 0.0, shadow);
        return;
    }
    vec2 screen = v_clip.xy / v_clip.w * 0.5 + 0.5;
    vec4 mirror = texture(ref_texture, vec2(screen.x, 1.0 - screen.y));
    vec3 floor_color = mix(vec3(0.07, 0.066, 0.09), vec3(0.16, 0.15, 0.21), falloff);
    vec3 color = mix(floor_color, mirror.rgb, mirror.a * 0.38 * falloff);
    FRAGCOLOR = vec4(color, falloff);
}
