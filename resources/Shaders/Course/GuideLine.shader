// An aiming line: a band of _BaseAlpha in the line's colours, with one arrow of _ArrowAlpha to each repeat of its
// texture, between edges of _OutLineColor. _OutLineWidth is their part of the width.
@property _BaseAlpha 0.45
@property _ArrowAlpha 1
@property _OutLineColor 1 1 1 0
@property _OutLineWidth 0.2
@queue Transparent
@blend Alpha
@cull Off
@depthWrite Off

@vertex
void main() { StandardVertex(); }

@fragment
uniform float _BaseAlpha;
uniform float _ArrowAlpha;
uniform vec4 _OutLineColor;
uniform float _OutLineWidth;

// From 0 to 1 as x passes the edge, over one pixel.
float Past(float edge, float x, float pixel)
{
    return clamp((x - edge) / max(pixel, 1e-5) + 0.5, 0.0, 1.0);
}

void main()
{
    float across = abs(fract(v_Uv.y) * 2.0 - 1.0);
    float along = v_Uv.x + across * 0.25;
    float arrow = Past(0.35, abs(fract(along) - 0.5), fwidth(along));
    float outline = Past(1.0 - _OutLineWidth, across, fwidth(across)) * _OutLineColor.a;

    vec4 base = BaseColor();
    float alpha = mix(mix(_BaseAlpha, _ArrowAlpha, arrow), 1.0, outline);
    o_Color = vec4(mix(base.rgb, _OutLineColor.rgb, outline), base.a * alpha);
}
