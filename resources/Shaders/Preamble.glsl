// What the engine puts before the code of every pass.
precision highp float;
precision highp int;

layout(std140) uniform ViewUniforms {
    mat4 u_WorldToCamera;
    mat4 u_Projection;
    mat4 u_WorldToClip;
    vec3 u_CameraPosition;
    float u_Time; // game time, in seconds
    vec3 u_ToLight;
    float u_FogDensity;
    vec4 u_LightColor;
    vec4 u_AmbientAbove;
    vec4 u_AmbientBelow;
    vec4 u_FogColor;
    vec4 u_Viewport; // x, y, width and height, in pixels
};

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec3 v_Local;
VARYING vec3 v_World;
VARYING vec3 v_Normal; // in the world, and not of length 1
VARYING vec2 v_Uv;
VARYING vec2 v_LightMapUv;
VARYING vec4 v_Color;

// The light from all around on a surface whose normal has length 1.
vec3 Ambient(vec3 normal)
{
    return mix(u_AmbientBelow.rgb, u_AmbientAbove.rgb, normal.y * 0.5 + 0.5);
}

vec3 Sunlight(vec3 normal)
{
    return u_LightColor.rgb * max(dot(normal, u_ToLight), 0.0);
}

vec3 Fogged(vec3 color, vec3 world)
{
    float depth = distance(world, u_CameraPosition) * u_FogDensity;
    return mix(u_FogColor.rgb, color, exp(-depth * depth));
}

#ifdef VERTEX

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec2 a_LightMapUv;
layout(location = 4) in vec4 a_Color;
layout(location = 5) in mat4 a_Model;

// Puts the vertex at a point of the world.
void PlaceVertex(vec3 world)
{
    v_World = world;
    gl_Position = u_WorldToClip * vec4(world, 1.0);
}

// Sets the position and every v_ output.
void StandardVertex()
{
    v_Local = a_Position;
    v_Normal = a_Normal * inverse(mat3(a_Model));
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_LightMapUv = a_LightMapUv;
    v_Color = a_Color;
    PlaceVertex((a_Model * vec4(a_Position, 1.0)).xyz);
}

#else

uniform vec4 u_Clip;
layout(location = 0) out vec4 o_Color;

vec4 BaseColor()
{
    return texture(_MainTex, v_Uv) * _Color * v_Color;
}

// Whether the fragment lies outside the clip rectangle of its batch.
bool Clipped()
{
    return any(lessThan(v_Local.xy, u_Clip.xy)) || any(greaterThan(v_Local.xy, u_Clip.zw));
}

// Where the fragment is in the viewport, from 0 to 1.
vec2 ViewportUv()
{
    return (gl_FragCoord.xy - u_Viewport.xy) / u_Viewport.zw;
}

#endif
