#pragma once

namespace dischost {

/// A script whose `Main` puts every widget over a lit scene, in units of a 720 by 1280 screen. Each prints what it is
/// told.
inline constexpr const char* kWidgetGallery = R"lua(
local E, V = Engine, Vector2.New
local ink, accent = Color.New(0.1, 0.12, 0.18), Color.New(0.95, 0.55, 0.15)

local function disc(side)
    local texture = E.Texture.New(side, side)
    for y = 0, side - 1 do
        for x = 0, side - 1 do
            local inside = side / 2 - math.sqrt((x + 0.5 - side / 2) ^ 2 + (y + 0.5 - side / 2) ^ 2)
            texture:SetPixel(x, y, Color.New(1, 1, 1, inside))
        end
    end
    local sprite = E.Sprite.New(texture)
    sprite.border = Vector4.New(side / 2 - 1, side / 2 - 1, side / 2 - 1, side / 2 - 1)
    return sprite
end

-- From the top left corner of the parent.
local function part(parent, x, y, width, height)
    local object = E.SceneObject.New("part", parent.transform)
    local rect = object.transform
    rect.anchorMin, rect.anchorMax, rect.pivot = V(0, 1), V(0, 1), V(0, 1)
    rect.anchoredPosition, rect.sizeDelta = V(x, -y), V(width, height)
    return object
end

local function label(object, words, alignment)
    local text = object:AddComponent(E.Text)
    text.text, text.fontSize, text.color = words, 28, ink
    text.alignment = alignment or E.TextAnchor.MiddleLeft
    return text
end

local function scene()
    local camera = E.SceneObject.New("camera"):AddComponent(E.Camera)
    camera.transform.position = Vector3.New(0, 3.2, -7)
    E.SceneObject.New("sun"):AddComponent(E.Light).transform.eulerAngles = Vector3.New(50, -40, 0)
    E.SceneObject.NewPrimitive(E.Primitive.Sphere).transform.localScale = Vector3.New(1.5, 1.5, 1.5)
end

function Main()
    scene()
    local rounded, round = disc(24), disc(96)
    local function box(object, color, sprite)
        local image = object:AddComponent(E.Image)
        image.sprite, image.color = sprite or rounded, color or Color.New(1, 1, 1)
        image.imageType = sprite and E.ImageType.Simple or E.ImageType.Sliced
        return object, image
    end
    local function report(event, name)
        event:AddListener(function(...) print(name, ...) end)
    end

    local canvas = E.SceneObject.New("canvas")
    for _, class in ipairs { E.Canvas, E.CanvasScaler, E.GraphicRaycaster } do canvas:AddComponent(class) end
    local panel = box(part(canvas, 20, 20, 680, 980), Color.New(0.86, 0.89, 0.94, 0.95))
    label(part(panel, 30, 10, 620, 110), "Every widget. This wraps, in UTF-8: héllo, привет, γειά ★", E.TextAnchor.MiddleCenter)

    local button = box(part(panel, 30, 130, 300, 70), accent):AddComponent(E.Button)
    label(part(button, 0, 0, 300, 70), "Throw", E.TextAnchor.MiddleCenter)
    report(button.onClick, "button")

    local toggle = box(part(panel, 380, 140, 50, 50)):AddComponent(E.Toggle)
    toggle.graphic = select(2, box(part(toggle, 10, 10, 30, 30), accent))
    label(part(toggle, 65, 0, 200, 50), "Sound")
    report(toggle.onValueChanged, "toggle")

    local slider = box(part(panel, 50, 250, 580, 24)):AddComponent(E.Slider)
    slider.fillRect = box(part(slider, 0, 0, 0, 24), accent).transform
    slider.handleRect = box(part(slider, -22, -10, 44, 44), ink, round).transform
    slider.maxValue, slider.wholeNumbers = 10, true
    report(slider.onValueChanged, "slider")

    for i, class in ipairs { E.InputField, E.NativeInputField } do
        local field = box(part(panel, 320 * i - 290, 320, 300, 60)):AddComponent(class)
        field.textComponent = label(part(field, 12, 0, 276, 60), "")
        field.placeholder = label(part(field, 12, 0, 276, 60), i == 1 and "Name" or "Club")
        field.placeholder.color = Color.New(0.6, 0.6, 0.6)
        field.onEndEdit:AddListener(function(text, reason)
            print("field", text, reason == E.TextEditEndReason.KeyboardDone)
        end)
    end

    local dropdown = box(part(panel, 30, 410, 300, 60)):AddComponent(E.Dropdown)
    dropdown.captionText = label(part(dropdown, 12, 0, 276, 60), "")
    dropdown.options = { "Driver", "Midrange", "Putter" }
    report(dropdown.onValueChanged, "dropdown")

    local view = box(part(panel, 350, 410, 300, 380)):AddComponent(E.ScrollView)
    view.sceneObject:AddComponent(E.RectClip)
    view.content, view.horizontal = part(view, 0, 0, 300, 18 * 70 + 10).transform, false
    for hole = 1, 18 do
        local row = box(part(view.content, 10, hole * 70 - 60, 280, 60), Color.New(0.75, 0.88, 0.72))
        label(part(row, 12, 0, 256, 60), "Hole " .. hole)
    end
    scrollView = view

    for i, method in ipairs { E.FillMethod.Linear, E.FillMethod.Radial } do
        local _, image = box(part(panel, 130 * i - 100, 840, 96, 96), accent, round)
        image.imageType, image.fillMethod, image.fillOrigin, image.fillAmount = E.ImageType.Filled, method, E.FillOrigin.Top, 0.7
    end
    local raw = part(panel, 290, 840, 96, 96):AddComponent(E.RawImage)
    raw.texture, raw.color, raw.uvRect = round.texture, ink, Rect.New(0, 0, 0.5, 0.5)
    local faded = box(part(panel, 420, 850, 230, 70), accent)
    label(part(faded, 0, 0, 230, 70), "Faded", E.TextAnchor.MiddleCenter)
    faded:AddComponent(E.CanvasGroup).alpha = 0.4
end
)lua";

} // namespace dischost
