// Stands in for a pass that does not compile.

@vertex
void main() { StandardVertex(); }

@fragment
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
