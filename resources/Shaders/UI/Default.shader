// What a canvas draws with.
@queue Transparent
@blend Alpha
@cull Off
@depthWrite Off

@vertex
void main() { StandardVertex(); }

@fragment
void main()
{
    o_Color = BaseColor();
    if (Clipped())
        discard;
}
