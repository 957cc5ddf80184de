// For lines, trails and particles, which are seen from both sides.
@queue Transparent
@blend Additive
@cull Off
@depthWrite Off

@vertex
void main() { StandardVertex(); }

@fragment
void main() { o_Color = BaseColor(); }
