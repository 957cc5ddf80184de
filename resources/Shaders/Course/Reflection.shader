// Water, or another level mirror with a ReflectLayer. Seen from straight above, _Reflectivity of its colour is the
// mirror image, and more at a slant. _Ripple is how far the waves push that image, in fractions of the picture.
@property _ReflectionTex black
@property _Reflectivity 0.3
@property _Ripple 0.004

@vertex
void main() { StandardVertex(); }

@fragment
uniform sampler2D _ReflectionTex;
uniform float _Reflectivity;
uniform float _Ripple;

void main()
{
    vec3 normal = normalize(v_Normal);
    vec2 p = v_World.xz;
    vec2 wave = sin(p.yx * vec2(5.1, 2.3) + u_Time * 1.6) + sin(p * vec2(1.3, 3.7) + p.yx * 1.9 - u_Time * 1.1);
    vec3 mirrored = texture(_ReflectionTex, ViewportUv() + wave * 0.5 * _Ripple).rgb;

    float slant = 1.0 - min(abs(dot(normal, normalize(u_CameraPosition - v_World))), 1.0);
    float share = mix(_Reflectivity, 1.0, 0.7 * slant * slant * slant);
    vec3 own = Fogged(BaseColor().rgb * (Ambient(normal) + Sunlight(normal)), v_World);
    o_Color = vec4(mix(own, mirrored, share), 1.0);
}
