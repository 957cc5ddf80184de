// Blends over what is behind it, and ignores the light.
@property _Alpha 1
@queue Transparent
@blend Alpha
@depthWrite Off

@vertex
void main() { StandardVertex(); }

@fragment
uniform float _Alpha;

void main()
{
    vec4 color = BaseColor();
    o_Color = vec4(Fogged(color.rgb, v_World), color.a * _Alpha);
}
