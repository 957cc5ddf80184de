// A blit without a material.
@property _Color 1 1 1 1
@cull Off

@vertex
void main() { StandardVertex(); }

@fragment
void main() { o_Color = texture(_MainTex, v_Uv); }
