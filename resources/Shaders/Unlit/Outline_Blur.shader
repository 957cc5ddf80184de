// Blurs the silhouettes, with taps _BlurSize pixels of the target apart, and lays what has spread beyond them over the
// image. In the last pass _MainTex is the image, _SrcTex the sharp silhouettes and _BlurTex the blurred ones.
@property _BlurSize 1
@property _BlurTex black
@property _SrcTex black

@vertex
void main() { StandardVertex(); }

@fragment
uniform float _BlurSize;

// Four bilinear taps: when the texture is four times as large as the target, no texel of it is passed over.
vec3 Tap(vec2 uv)
{
    vec2 d = 0.25 / u_Viewport.zw;
    return 0.25 * (texture(_MainTex, uv + d).rgb + texture(_MainTex, uv - d).rgb +
                   texture(_MainTex, uv + vec2(d.x, -d.y)).rgb + texture(_MainTex, uv - vec2(d.x, -d.y)).rgb);
}

vec4 Blurred(vec2 direction)
{
    vec2 d = direction * _BlurSize / u_Viewport.zw;
    vec3 near = Tap(v_Uv - d) + Tap(v_Uv + d);
    vec3 far = Tap(v_Uv - 2.0 * d) + Tap(v_Uv + 2.0 * d);
    return vec4((6.0 * Tap(v_Uv) + 4.0 * near + far) / 16.0, 1.0);
}

@pass Across
@fragment
void main() { o_Color = Blurred(vec2(1.0, 0.0)); }

@pass Up
@fragment
void main() { o_Color = Blurred(vec2(0.0, 1.0)); }

@pass Composite
@fragment
uniform sampler2D _BlurTex;
uniform sampler2D _SrcTex;

float Brightest(vec3 color)
{
    return max(color.r, max(color.g, color.b));
}

void main()
{
    vec4 image = texture(_MainTex, v_Uv);
    float outside = 1.0 - step(0.004, Brightest(texture(_SrcTex, v_Uv).rgb));
    // At a straight edge the blur is down to a half.
    vec3 glow = texture(_BlurTex, v_Uv).rgb * 2.0 * outside;
    glow /= max(Brightest(glow), 1.0);
    o_Color = vec4(image.rgb * (1.0 - Brightest(glow)) + glow, image.a);
}
