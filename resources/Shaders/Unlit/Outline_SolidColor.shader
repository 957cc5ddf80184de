// The silhouette of what glows. The mask's depth is never cleared, so it must not count.
@property _SolidColor 1 1 1 1
@cull Off
@depthTest Off
@depthWrite Off

@vertex
void main() { StandardVertex(); }

@fragment
uniform vec4 _SolidColor;

void main() { o_Color = _SolidColor; }
