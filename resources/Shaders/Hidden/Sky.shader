// From the colour of the fog at the horizon to _Color overhead, with the sun.

@vertex
void main()
{
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
    bool orthographic = u_Projection[3][3] == 1.0;
    vec2 slope = orthographic ? vec2(0.0) : a_Position.xy / vec2(u_Projection[0][0], u_Projection[1][1]);
    v_World = vec3(slope, 1.0) * mat3(u_WorldToCamera);
}

@fragment
void main()
{
    vec3 direction = normalize(v_World);
    vec3 sky = mix(_Color.rgb, u_FogColor.rgb, pow(1.0 - clamp(direction.y, 0.0, 0.999), 4.0));
    float toSun = max(dot(direction, u_ToLight), 0.0);
    float sun = 0.25 * pow(toSun, 24.0) + 2.0 * smoothstep(0.9993, 0.9997, toSun);
    o_Color = vec4(sky + u_LightColor.rgb * sun, 1.0);
}
