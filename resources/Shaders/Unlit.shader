// Ignores the light, but not the fog. Texels with less alpha than _Cutoff are left out.
@property _Cutoff 0

@vertex
void main() { StandardVertex(); }

@fragment
uniform float _Cutoff;

void main()
{
    vec4 color = BaseColor();
    if (color.a < _Cutoff)
        discard;
    o_Color = vec4(Fogged(color.rgb, v_World), 1.0);
}
