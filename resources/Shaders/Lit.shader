// Sun, ambient light and fog. _LightMap says how much of the sun reaches each place, _Gloss is the strength of the
// highlight, and texels with less alpha than _Cutoff are left out.
@property _LightMap white
@property _Gloss 0
@property _Emission 0 0 0 0
@property _Cutoff 0

@vertex
void main() { StandardVertex(); }

@fragment
uniform sampler2D _LightMap;
uniform float _Gloss;
uniform vec3 _Emission;
uniform float _Cutoff;

void main()
{
    vec4 base = BaseColor();
    vec3 normal = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    vec3 sun = Sunlight(normal) * texture(_LightMap, v_LightMapUv).rgb;
    if (base.a < _Cutoff)
        discard;
    vec3 halfway = normalize(u_ToLight + normalize(u_CameraPosition - v_World));
    float highlight = _Gloss * pow(max(dot(normal, halfway), 0.0), 48.0);
    o_Color = vec4(Fogged(base.rgb * (Ambient(normal) + sun) + sun * highlight + _Emission, v_World), 1.0);
}
