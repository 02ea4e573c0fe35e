VARYING vec2 v_uv;
VARYING vec3 v_tint;
VARYING float v_gather;

// Each particle's place, from its own random numbers (instance data: index, r1, r2, r3):
// while loading it circles the orb on its own orbit; once "loading_done" is set it flies to one
// of the 128 target points ("vertex_pos") over "shape_time" seconds of the finish, which lasts
// shape_time + 1.8 s ("timer" 0 to 1).
void MAIN()
{
    vec4 seed = INSTANCE_DATA;
    float angle = time * (0.35 + seed.y * 0.55) + seed.z * 6.2831853;
    float radius = 0.32 + seed.w * 0.5;
    float height = (seed.y - 0.5) * 0.95 + sin(angle * 1.7 + seed.w * 9.0) * 0.07;
    vec3 orbit = vec3(cos(angle) * radius, height, sin(angle) * radius);

    float k = mod(seed.x, 128.0);
    vec3 target = texture(vertex_pos, vec2((k + 0.5) / 128.0, 0.5)).xyz;
    target += (vec3(seed.y, seed.z, seed.w) - 0.5) * 0.09;

    float gather = 0.0;
    if (loading_done) {
        float elapsed = timer * (shape_time + 1.8);
        float start = seed.y * 0.35 * shape_time;
        gather = smoothstep(0.0, 1.0, clamp((elapsed - start) / max(shape_time * 0.8, 0.1), 0.0, 1.0));
    }
    vec3 local = mix(orbit, target, gather);
    vec4 center = INSTANCE_MODEL_MATRIX * vec4(local, 1.0);

    vec3 right = vec3(VIEW_MATRIX[0][0], VIEW_MATRIX[1][0], VIEW_MATRIX[2][0]);
    vec3 up = vec3(VIEW_MATRIX[0][1], VIEW_MATRIX[1][1], VIEW_MATRIX[2][1]);
    float size = (0.004 + seed.w * 0.006) * (1.0 - 0.3 * gather);
    vec3 corner = center.xyz + (right * VERTEX.x + up * VERTEX.y) * (size / 50.0);
    v_uv = UV0;
    v_tint = INSTANCE_COLOR.rgb;
    v_gather = gather;
    POSITION = VIEWPROJECTION_MATRIX * vec4(corner, 1.0);
}
