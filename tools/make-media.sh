#!/usr/bin/env bash
# Makes the sample media of the program folder and writes them into assets/data/, where the
# build copies them from; the outputs are committed, so neither the build nor the tests need
# the tools below. Rerun it after changing a lesson page or a window.
#
#   tools/make-media.sh [lessons|demos|all]      (default all)
#
# lessons: for every assets/data/lesson_*.htm a short spoken lesson, Mandarin speech made by
#          espeak-ng from the page's title and first sentences, as Ogg Vorbis in
#          assets/data/media/; the first lesson as a video instead (WebM: its headings on a
#          slide under the same speech).
# demos:   the demo videos assets/data/mpg/1.wmv (installation) and 3.wmv (usage): slides of
#          the program's own windows with captions, taken from the built program
#          (BUILD_DIR, default build) under its own Xvfb server.
#
# Needs espeak-ng, ffmpeg and python3; demos also xvfb-run and xdotool
# (apt-get install espeak-ng ffmpeg xvfb xauth xdotool).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
media=$root/assets/data/media
demos=$root/assets/data/mpg
page_text="python3 $root/tools/media/page_text.py"

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "make-media: $tool is missing" >&2; exit 2; }
    done
}
need espeak-ng ffmpeg python3
[ -f "$font" ] || { echo "make-media: font $font is missing (fonts-wqy-microhei)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }

# speak <text-file> <wav>: Mandarin speech, a little slower than the default.
speak() {
    espeak-ng -v cmn -s 150 -f "$1" -w "$2"
}

# seconds <media-file>
seconds() {
    ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"
}

# caption_filter <text-file> <size> <y>: a centred line of text.
caption_filter() {
    printf "drawtext=fontfile=%s:textfile=%s:fontsize=%s:fontcolor=0x1f3a68:x=(w-text_w)/2:y=%s" \
        "$font" "$1" "$2" "$3"
}

# The lesson that has a video instead of plain speech.
readonly video_lesson=lesson_01_01_1

lessons() {
    mkdir -p "$media"
    for page in "$root"/assets/data/lesson_*.htm; do
        name=$(basename "$page" .htm)
        $page_text "$page" >"$work/$name.txt"
        speak "$work/$name.txt" "$work/$name.wav"
        if [ "$name" = "$video_lesson" ]; then
            lesson_video "$name"
            continue
        fi
        # Speech needs little: mono at 16 kHz, Vorbis quality 0.
        ff -i "$work/$name.wav" -ac 1 -ar 16000 -c:a libvorbis -q:a 0 "$media/$name.ogg"
        echo "made $media/$name.ogg ($(seconds "$media/$name.ogg") s)"
    done
}

# lesson_video <lesson>: the lesson's headings as a slide under its speech, with a bar that
# runs along the bottom as the lesson plays.
lesson_video() {
    local name=$1 page=$root/assets/data/$1.htm
    local duration filters y=150
    duration=$(seconds "$work/$name.wav")
    $page_text "$page" | sed 's/。.*//' >"$work/$name.title"
    filters=$(caption_filter "$work/$name.title" 34 60)
    local i=0
    while IFS= read -r heading; do
        printf '%s' "$heading" >"$work/$name.h$i"
        # Each heading appears a little after the one before.
        filters+=",$(caption_filter "$work/$name.h$i" 24 $y):enable='gte(t,$((1 + 2 * i)))'"
        y=$((y + 44))
        i=$((i + 1))
    done < <($page_text --headings "$page" | head -n 4)
    ff -f lavfi -i "color=c=0xf4f7fb:s=640x360:r=10:d=$duration" \
        -f lavfi -i "color=c=0x2a5caa:s=640x8:r=10:d=$duration" \
        -i "$work/$name.wav" \
        -filter_complex "[0:v]$filters[slide];[slide][1:v]overlay=x='W*t/$duration-W':y=H-8[v]" \
        -map "[v]" -map 2:a -c:v libvpx -b:v 120k -c:a libvorbis -q:a 0 -ac 1 -ar 16000 \
        -shortest "$media/$name.webm"
    echo "made $media/$name.webm (${duration} s)"
}

# Window positions of the program under a 1280x1024 screen: the main window (994 x 721) is
# centred, its navigation buttons (81 pixels wide, 83 apart) sit below the 33-pixel title bar.
readonly win_x=143 win_y=151
nav_x() { echo $((win_x + 3 + 8 + 40 + 83 * $1)); }
readonly nav_y=$((win_y + 33 + 40))
readonly nav_login=0 nav_demo=1 nav_course=2 nav_practice=3 nav_guide=5 nav_help=8

# shot <name>: the main window as it is now.
shot() {
    ff -f x11grab -video_size 1280x1024 -i "$DISPLAY" -frames:v 1 \
        -vf "crop=994:721:$win_x:$win_y" "$work/$1.png"
}

# press <nav button index>, then let the panel and its page settle.
press() {
    xdotool mousemove "$(nav_x "$1")" "$nav_y" click 1
    sleep 4
}

# slide <png or -> <caption> <out.png>: a window picture (or a blank card) over a caption bar.
slide() {
    local picture=$1 out=$3
    printf '%s' "$2" >"$out.txt"
    if [ "$picture" = - ]; then
        ff -f lavfi -i "color=c=0xf4f7fb:s=640x512" -frames:v 1 \
            -vf "$(caption_filter "$out.txt" 30 230)" "$out"
    else
        ff -i "$picture" -frames:v 1 -vf "scale=640:464,pad=640:512:0:0:color=0xf4f7fb,$(
            caption_filter "$out.txt" 22 476)" "$out"
    fi
}

# video <out.wmv> <slide.png>...: four seconds a slide, Windows Media Video 8.
video() {
    local out=$1 inputs=() n=0
    shift
    for picture in "$@"; do
        inputs+=(-loop 1 -framerate 10 -t 4 -i "$picture")
        n=$((n + 1))
    done
    local chain=""
    for ((i = 0; i < n; i++)); do chain+="[$i:v]"; done
    ff "${inputs[@]}" -filter_complex "${chain}concat=n=$n:v=1:a=0,format=yuv420p[v]" \
        -map "[v]" -c:v wmv2 -b:v 300k -g 40 "$out"
    echo "made $out ($(seconds "$out") s)"
}

demos() {
    need xvfb-run xdotool
    local build=${BUILD_DIR:-$root/build}
    [ -x "$build/app/zarudava" ] || { echo "make-media: build the program first" >&2; exit 2; }
    # The program runs from a copy, so the build's folder and settings stay as they are.
    cp -a "$build/app" "$work/app"
    ZR_MEDIA_WORK=$work ZR_MEDIA_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$0" demo-shots
    mkdir -p "$demos"
    local s=$work/slides
    mkdir -p "$s"
    slide - "安装演示 — ruz题库软件" "$s/i0.png"
    slide - "把程序文件夹整个复制到电脑上：程序、main.ini、data、skin" "$s/i1.png"
    slide "$work/home.png" "双击 zarudava 启动程序，稍候出现主窗口" "$s/i2.png"
    slide "$work/login.png" "在“登陆设置”中决定启动时是否需要登录" "$s/i3.png"
    video "$demos/1.wmv" "$s"/i{0,1,2,3}.png
    slide - "使用演示 — ruz题库软件" "$s/u0.png"
    slide "$work/practice.png" "章节练习：选择课程和章节，设定题量后开始练习" "$s/u1.png"
    slide "$work/guide.png" "考试指南：左侧按钮打开各篇指南" "$s/u2.png"
    slide "$work/course.png" "网络课程：选择课程，点击课时收听讲解、阅读讲义" "$s/u3.png"
    slide "$work/help.png" "帮助中心：各项功能的使用说明" "$s/u4.png"
    video "$demos/3.wmv" "$s"/u{0,1,2,3,4}.png
}

# Runs inside the Xvfb server: starts the program and takes the pictures the demos show.
demo_shots() {
    local work=$ZR_MEDIA_WORK
    (cd "$work/app" && exec ./zarudava) >"$work/program.log" 2>&1 &
    local program=$!
    sleep 6
    shot home
    press $nav_practice && shot practice
    press $nav_guide && shot guide
    press $nav_course && shot course
    press $nav_help && shot help
    press $nav_login && shot login
    kill "$program"
    wait "$program" || true
}

case $what in
    lessons) lessons ;;
    demos) demos ;;
    all) lessons && demos ;;
    demo-shots) [ -n "${ZR_MEDIA_IN_XVFB:-}" ] && demo_shots ;;
    *) echo "usage: $0 [lessons|demos|all]" >&2; exit 2 ;;
esac
