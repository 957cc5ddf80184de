// Tufts that stand on their mesh's origin, as SunLightPoint draws them. Each is lit like level ground, by the place
// _Light_UV of the course's _LightMap, and leans away from a disc that is nearer than _Rad. Tips sway by _Sway metres
// for each metre of their height.
@property _LightMap white
@property _Cutoff 0.5
@property _Sway 0.08
@queue Cutout
@cull Off

@vertex
in vec4 _Light_UV;
uniform vec4 _Disc_Position;
uniform float _Rad;
uniform float _Sway;

void main()
{
    StandardVertex();
    v_LightMapUv = _Light_UV.xy;

    float height = max(v_World.y - a_Model[3].y, 0.0);
    vec3 foot = v_World - vec3(0.0, height, 0.0);
    vec3 fromDisc = foot - _Disc_Position.xyz;
    float pressed = _Rad > 0.0 ? 1.0 - smoothstep(0.5 * _Rad, _Rad, length(fromDisc)) : 0.0;
    float lean = pressed * 1.45;
    vec2 away = fromDisc.xz / max(length(fromDisc.xz), 1e-3);
    vec2 breeze = vec2(1.0, 0.4) * _Sway * sin(u_Time * 1.7 + foot.x * 0.9 + foot.z * 0.6);
    vec2 shift = away * sin(lean) + breeze * (1.0 - pressed);
    PlaceVertex(foot + vec3(shift.x, cos(lean), shift.y) * height);
}

@fragment
uniform sampler2D _LightMap;
uniform float _Cutoff;

void main()
{
    const vec3 up = vec3(0.0, 1.0, 0.0);
    vec4 base = BaseColor();
    vec3 light = Ambient(up) + Sunlight(up) * texture(_LightMap, v_LightMapUv).rgb;
    if (base.a < _Cutoff)
        discard;
    o_Color = vec4(Fogged(base.rgb * light, v_World), 1.0);
}
