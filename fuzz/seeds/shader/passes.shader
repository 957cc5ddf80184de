@name A
@queue Cutout
@property _X 1 2
@vertex
main
@pass p
@blend Alpha
@depthOffset -1
@fragment
main
