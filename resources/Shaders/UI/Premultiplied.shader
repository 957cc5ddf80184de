// As UI/Default, with the colour multiplied by its alpha: what multiply and screen blending need.
@queue Transparent
@blend Premultiplied
@cull Off
@depthWrite Off

@vertex
void main() { StandardVertex(); }

@fragment
void main()
{
    vec4 color = BaseColor();
    o_Color = vec4(color.rgb * color.a, color.a);
    if (Clipped())
        discard;
}
