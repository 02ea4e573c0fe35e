// The viewer's model surface. The reveal sweeps up the model: above the front (with a little
// noise in its edge) the surface is cut away, at the front it glows.

float hash3(vec3 p)
{
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float noise3(vec3 x)
{
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash3(i + vec3(0, 0, 0)), hash3(i + vec3(1, 0, 0)), f.x),
                   mix(hash3(i + vec3(0, 1, 0)), hash3(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash3(i + vec3(0, 0, 1)), hash3(i + vec3(1, 0, 1)), f.x),
                   mix(hash3(i + vec3(0, 1, 1)), hash3(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// The surface's colour and metalness, kept for the light functions below.
vec3 g_base;
float g_metal;

vec3 to_linear(vec3 c)
{
    return pow(max(c, vec3(0.0)), vec3(2.2));
}

void MAIN()
{
    float span = max(reveal_max - reveal_min, 0.0001);
    float h = (VAR_WORLD_POSITION.y - reveal_min) / span;
    float n = (noise3(VAR_WORLD_POSITION * 9.0) - 0.5) * 0.16;
    float front = progress * 1.25 - 0.1;
    if (progress < 0.999 && h + n > front)
        discard;

    vec4 base = albedo;
    if (has_albedo)
        base.rgb *= to_linear(texture(texture_albedo, UV0).rgb);
    BASE_COLOR = vec4(base.rgb, 1.0);
    METALNESS = has_metallic ? texture(texture_metallic, UV0).b : 0.0;
    g_base = base.rgb;
    g_metal = METALNESS;
    ROUGHNESS = has_roughness ? texture(texture_roughness, UV0).g : 0.72;

    vec3 dpx = dFdx(VAR_WORLD_POSITION);
    vec3 dpy = dFdy(VAR_WORLD_POSITION);
    if (flat_shading) {
        vec3 face = normalize(cross(dpx, dpy));
        NORMAL = dot(face, NORMAL) < 0.0 ? -face : face;
    } else if (normal_enable && has_normal) {
        // Tangent space from the screen-space derivatives of position and uv.
        vec2 duvx = dFdx(UV0);
        vec2 duvy = dFdy(UV0);
        vec3 t = dpx * duvy.y - dpy * duvx.y;
        vec3 b = dpy * duvx.x - dpx * duvy.x;
        float scale = inversesqrt(max(dot(t, t), dot(b, b)));
        mat3 tbn = mat3(t * scale, b * scale, NORMAL);
        vec3 m = texture(texture_normal, UV0).rgb * 2.0 - 1.0;
        NORMAL = normalize(tbn * m);
    }

    float edge = smoothstep(front - 0.07, front, h + n) * (1.0 - step(0.999, progress));
    EMISSIVE_COLOR = vec3(0.55, 0.42, 1.0) * edge * 3.0;
}

// Direct light with a soft wrap; "shadow_fac" sets how quickly it falls away from the light
// (untextured models use a steeper fall so their shape reads without colour).
void DIRECTIONAL_LIGHT()
{
    float ndl = dot(NORMAL, TO_LIGHT_DIR);
    float wrap = pow(clamp(ndl * 0.5 + 0.5, 0.0, 1.0), shadow_fac);
    DIFFUSE += g_base * (1.0 - g_metal) * LIGHT_COLOR * SHADOW_CONTRIB * wrap;
}

// The rig's ambient light, tinted by the rig and the picture background.
void AMBIENT_LIGHT()
{
    vec3 tint = mix(vec3(1.0), bg_color.rgb, 0.35) * env_color.rgb;
    DIFFUSE += g_base * (1.0 - 0.5 * g_metal) * TOTAL_AMBIENT_COLOR * tint;
}
