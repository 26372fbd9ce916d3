#!/usr/bin/env bash
# Pictures of what a user sees, for docs/: the detailed and the simple view
# with live traffic on two adapters (the detailed one again after a minimise
# and restore), the window without any adapter, and the
# options and About dialogs, each at 96 and 144 pixels per inch, the
# Usage window over a made-up history of this month at 96, and what hovering
# the notification icon shows (the window hidden, the data cap on). Every
# picture comes from a Wine session of its own inside network namespaces
# (as the end-to-end scenarios run), cut out of the virtual screen.
# Needs root (namespaces). Usage: scripts/screenshots.sh [--dark] [OUT_DIR]
# --dark: the main window, Options, About and the Usage window at 96 in the
# dark theme, named NAME-dark-96.png.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dark=0
if [ "${1:-}" = --dark ]; then
    dark=1
    shift
fi
out=${1:-$root/docs}
case $out in /*) ;; *) out=$PWD/$out ;; esac
cd "$root"
scripts/deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target pulsegauge pg_e2e_driver || exit 1
program=$root/build/windows/app/pulsegauge.exe
driver=$root/build/windows/tests/win/e2e/pg_e2e_driver.exe
work=$root/build/screenshots
# Wide enough for the detailed view at 144 (1340 pixels): a picture is never
# cut at the desktop's edge.
export E2E_DESKTOP=1600x1200
mkdir -p "$out" "$work"

# One session: PPI, then "traffic" (two busy adapters), "tip" (the same,
# hidden, with a 50 GB cap), "none" (loopback only), "usage" (loopback
# only, a usage history of two adapters) or "quality" (one adapter whose
# gateway answers after 40 ms and leaves one request in ten, with a silence).
session() {
    local ppi=$1 kind=$2
    (
        . "$root/tests/e2e/lib/session.sh"
        e2e_setup --driver "$driver" --program "$program" --work "$work/$kind-$ppi"
        if [ "$kind" = traffic ] || [ "$kind" = tip ]; then
            ns_add_pair 0 || e2e_fail "cannot add veth pair 0"
            ns_add_pair 1 || e2e_fail "cannot add veth pair 1"
        fi
        if [ "$kind" = quality ]; then
            ns_add_pair 0 || e2e_fail "cannot add veth pair 0"
            ns_a ip route add default via "$(ns_addr 0 b)" dev pga0 || e2e_fail "no default route"
            ns_b sysctl -qw net.ipv4.icmp_echo_ignore_all=1 || e2e_fail "echo replies stay on"
        fi
        e2e_wine_start
        e2e_reg_dword 'HKCU\Control Panel\Desktop' LogPixels "$ppi"
        e2e_reg_dword 'HKCU\Software\Orvel Soft\Pulsegauge' "Show details" 1
        [ "$dark" = 1 ] && e2e_reg_dword 'HKCU\Software\Orvel Soft\Pulsegauge' Theme 2
        if [ "$kind" = tip ]; then
            e2e_reg_dword 'HKCU\Software\Orvel Soft\Pulsegauge' "Data cap on" 1
            e2e_reg_dword 'HKCU\Software\Orvel Soft\Pulsegauge' "Data cap GB" 50
        fi

        # shot NAME [CLASS]: the window of CLASS (the main window by default)
        # cut out of the screen into OUT/NAME-PPI.png.
        shot() {
            local name=$1 cls=${2:-TfMain_Pulsegauge} crop
            [ "$dark" = 1 ] && name=$name-dark
            e2e_driver --class "$cls" --wait 10 dump >"$E2E_WORK/$name.json" 2>/dev/null ||
                e2e_fail "no window of class $cls"
            crop=$(PYTHONDONTWRITEBYTECODE=1 python3 -c 'import sys
sys.path.insert(0, sys.argv[2])
import check
l, t, r, b = check.load_dump(sys.argv[1])["rect"]
w, h = (int(v) for v in sys.argv[3].split("x"))
if l < 0 or t < 0 or r > w or b > h:
    sys.exit(f"the window ({l},{t})-({r},{b}) is not all on the {w}x{h} desktop")
print(f"{r - l}x{b - t}+{l}+{t}")' "$E2E_WORK/$name.json" "$E2E_LIB" "$E2E_DESKTOP") ||
                e2e_fail "no rectangle for $name"
            timeout 20 import -display "$DISPLAY" -window root -crop "$crop" +repage \
                "$out/$name-$ppi.png" || e2e_fail "no picture of $name"
            echo "screenshots: $out/$name-$ppi.png"
        }

        if [ "$kind" = usage ]; then
            folder="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Orvel Soft/Pulsegauge"
            mkdir -p "$folder"
            # Every day of this month up to today, the same figures every run.
            python3 - "$folder/usage.csv" <<'PY'
import datetime, random, sys
random.seed(7)
today = datetime.date.today()
with open(sys.argv[1], "w", newline="") as f:
    f.write("date,adapter,description,received,sent\r\n")
    for d in range(1, today.day + 1):
        day = today.replace(day=d).isoformat()
        for name, descr, scale in (("{E2E-LAN}", "Ethernet", 1.6e9), ("{E2E-WIFI}", "Wireless", 4e8)):
            received = int(scale * random.uniform(0.2, 1.4))
            f.write(f"{day},{name},{descr},{received},{int(received * random.uniform(0.05, 0.2))}\r\n")
PY
            e2e_start_program
            e2e_driver menu "&Usage..." >/dev/null || e2e_fail "no usage command"
            sleep 2
            shot usage-window TfUsage_Pulsegauge
            [ "$dark" = 1 ] || mv "$out/usage-window-$ppi.png" "$out/usage-window.png"
            e2e_stop_program
            exit 0
        fi

        if [ "$kind" = quality ]; then
            e2e_bg_b responder python3 "$E2E_LIB/echo_responder.py" 25 --delay 40 --lose-every 10
            e2e_start_program
            e2e_driver pointer $((${E2E_DESKTOP%x*} - 10)) 10 >/dev/null 2>&1
            e2e_poll 20 window window "1 network adapter(s) found" pga0 || e2e_fail "pga0 not shown"
            # A few lost requests among the answered ones, then the gateway
            # silent for about 15 s, whose seconds the graph marks, and back.
            sleep 38
            e2e_bg_b responder2 python3 "$E2E_LIB/echo_responder.py" 60 --delay 40 --lose-every 10
            sleep 12
            shot quality
            e2e_stop_program
            exit 0
        fi

        if [ "$kind" = none ]; then
            e2e_start_program
            e2e_poll 15 window window "0 network adapter(s) found" --no-adapter ||
                e2e_fail "no-adapter window"
            sleep 1
            shot no-adapter
            e2e_stop_program
            exit 0
        fi

        T=$E2E_LIB/traffic.py
        e2e_bg sink-a python3 "$T" sink 9000 120
        e2e_bg_b sink-b python3 "$T" sink 9000 120
        sleep 0.3
        e2e_bg_b send-b0 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 20 110
        e2e_bg_b send-b1 python3 "$T" send "$(ns_addr 1 a)" 9000 300 10 110
        e2e_bg send-a1 python3 "$T" send "$(ns_addr 1 b)" 9000 800 50 110
        e2e_start_program
        # The pointer rests off the window (it starts in the screen's middle,
        # where a graph's hint would open in the picture).
        e2e_driver pointer $((${E2E_DESKTOP%x*} - 10)) 10 >/dev/null 2>&1
        e2e_poll 20 window window "2 network adapter(s) found" pga0 pga1 ||
            e2e_fail "two adapters not shown"
        e2e_poll 15 live has-rates pga0 pga1 || e2e_fail "rates never shown"
        sleep 8 # some history in the graphs
        if [ "$kind" = tip ]; then
            # The icon is the last of the notification area, at the bottom
            # right of the screen; the pointer rests on it until the shell's
            # tip shows, and the picture is what changed on the screen (the
            # tip) with the icon beside it.
            e2e_driver menu "&Close window" >/dev/null || e2e_fail "no close command"
            sleep 2
            read -r w h < <(xdotool getdisplaygeometry) || e2e_fail "no xdotool"
            timeout 20 import -display "$DISPLAY" -window root "$E2E_WORK/before.png"
            xdotool mousemove $((w - 9)) $((h - 10)) && sleep 0.3 &&
                xdotool mousemove $((w - 8)) $((h - 10)) || e2e_fail "no pointer"
            sleep 3
            timeout 20 import -display "$DISPLAY" -window root "$E2E_WORK/hover.png"
            box=$(convert "$E2E_WORK/before.png" "$E2E_WORK/hover.png" -compose difference \
                -composite -trim -format '%w %h %X %Y' info:) || e2e_fail "no tip shown"
            read -r bw bh bx by <<<"${box//+/}"
            [ "$bw" -gt 50 ] && [ "$bh" -gt 20 ] || e2e_fail "no tip shown ($box)"
            # From the tip's top left to the screen's corner, the icon with it.
            timeout 20 convert "$E2E_WORK/hover.png" -crop "$((w - bx + 4))x$((h - by + 4))+$((bx - 4))+$((by - 4))" \
                +repage "$out/tip-$ppi.png" || e2e_fail "no picture of the tip"
            echo "screenshots: $out/tip-$ppi.png"
            e2e_stop_program
            exit 0
        fi
        shot detailed
        # Minimised with the title-bar button's command and restored: the
        # window comes back as it was.
        e2e_driver message 0x0112 0xF020 >/dev/null || e2e_fail "no minimise"
        sleep 2
        e2e_driver message 0x0112 0xF120 >/dev/null || e2e_fail "no restore"
        sleep 3
        shot restored
        e2e_driver menu "Adapter &details" >/dev/null || e2e_fail "no view command"
        sleep 3
        shot simple
        e2e_driver menu "Options..." >/dev/null || e2e_fail "no options command"
        sleep 2
        shot options TfOptions
        e2e_driver --class TfOptions close >/dev/null 2>&1
        e2e_driver --class TfOptions wait-gone 10 >/dev/null 2>&1
        e2e_driver menu "&About" >/dev/null || e2e_fail "no About command"
        sleep 2
        shot about TfAbout
        e2e_driver --class TfAbout close >/dev/null 2>&1
        e2e_driver --class TfAbout wait-gone 10 >/dev/null 2>&1
        e2e_stop_program
    )
}

status=0
if [ "$dark" = 1 ]; then
    session 96 traffic || status=1
    session 96 usage || status=1
    exit $status
fi
for ppi in 96 144; do
    session "$ppi" traffic || status=1
    session "$ppi" none || status=1
done
session 96 usage || status=1
session 96 quality || status=1
session 96 tip || status=1
exit $status
