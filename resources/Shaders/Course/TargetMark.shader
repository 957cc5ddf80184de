// A picture on the ground. _Lift raises it: the target mark is draped 0.2 too low, and a shadow wants 0. It is drawn
// as if _Pull metres nearer, so that the ground does not cut through it between its vertices.
@property _Alpha 1
@property _Lift 0.2
@property _Pull 0.05
@queue Transparent
@blend Alpha
@cull Off
@depthWrite Off
@depthOffset -1

@vertex
uniform float _Lift;
uniform float _Pull;

void main()
{
    StandardVertex();
    vec3 world = v_World + vec3(0.0, _Lift, 0.0);
    bool orthographic = u_Projection[3][3] == 1.0;
    vec3 toEye = orthographic ? -transpose(u_WorldToCamera)[2].xyz : normalize(u_CameraPosition - world);
    PlaceVertex(world + toEye * _Pull);
}

@fragment
uniform float _Alpha;

void main() { o_Color = BaseColor() * vec4(1.0, 1.0, 1.0, _Alpha); }
