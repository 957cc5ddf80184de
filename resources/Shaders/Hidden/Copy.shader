// A blit without a material.
@cull Off

@vertex
void main() { StandardVertex(); }

@fragment
void main() { o_Color = texture(_MainTex, v_Uv); }
