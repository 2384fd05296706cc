#!/usr/bin/env bash
# Serves the sample promotion content over HTTPS on 127.0.0.1 with a certificate made here, and writes the
# app's settings for it (the server's address and the certificate to trust).
#   tools/promo-server/serve.sh                 serve until Ctrl-C
#   tools/promo-server/serve.sh --app [ARGS]    serve while the app runs against it (ARGS go to the app)
# PROMO_PORT (default 8443), PROMO_RUN (default build/promo-server) and ORVANE (default
# build/debug/main/orvane, which also draws the icons) change the defaults.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
port="${PROMO_PORT:-8443}"
run="${PROMO_RUN:-$root/build/promo-server}"
orvane="${ORVANE:-$root/build/debug/main/orvane}"
base="https://promo.localhost:$port/"

[ -x "$orvane" ] || { echo "serve.sh: build the app first (cmake --preset debug && cmake --build --preset debug)" >&2; exit 1; }
command -v convert >/dev/null || { echo "serve.sh: ImageMagick is missing (scripts/deps test)" >&2; exit 1; }
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || { echo "serve.sh: nginx is missing (scripts/deps test)" >&2; exit 1; }
nginx="$(command -v nginx || echo /usr/sbin/nginx)"

mkdir -p "$run/tmp" "$run/www/icons" "$run/www/pages" "$run/www/versionInfo" "$run/www/xmlForThumbs"
if [ ! -f "$run/cert.pem" ]; then
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 -subj /CN=promo.localhost \
        -addext "subjectAltName=DNS:promo.localhost,IP:127.0.0.1" -keyout "$run/key.pem" -out "$run/cert.pem" 2>/dev/null
fi

# The icons are the middle of tiles of the app's own page artwork (the artwork view draws a checkerboard
# around a symbol, which the crop leaves out).
draw() {
    "$orvane" --headless --size 240x240 --render-symbol "$1" --screenshot "$run/tmp/$2.png" >/dev/null
    convert "$run/tmp/$2.png" -gravity center -crop 200x200+0+0 +repage "$run/www/icons/$2.png"
}
draw Vantrel_4 lion-pals
draw Vantrel_12 fire-truck-fun
draw Vantrel_14 cupcake-party
draw Vantrel_49 ocean-friends
cp "$here/content/pages/"*.html "$run/www/pages/"

# The same list for every store target.
for name in vantrelcoloring-NewMoreapps_iOS vantrelcoloring-NewMoreapps_Amazon Orvanecoloring-NewMoreapps_Android; do
    cp "$here/content/version.txt" "$run/www/versionInfo/$name.txt"
    sed "s|@BASE@|$base|g" "$here/content/list.xml.in" > "$run/www/xmlForThumbs/$name.xml"
done

sed -e "s|@RUN@|$run|g" -e "s|@PORT@|$port|g" "$here/nginx.conf.in" > "$run/nginx.conf"
printf '{\n\t"promotionServer": "%s",\n\t"caBundle": "%s"\n}\n' "$base" "$run/cert.pem" > "$run/settings.json"

if [ "${1:-}" != "--app" ]; then
    echo "Serving $base from $run; run the app with: $orvane --config $run/settings.json" >&2
    exec "$nginx" -p "$run" -c "$run/nginx.conf"
fi

shift
"$nginx" -p "$run" -c "$run/nginx.conf" > "$run/access.log" 2> "$run/error.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
    if ! kill -0 "$server" 2>/dev/null; then cat "$run/error.log" >&2; exit 1; fi
    sleep 0.1
done
"$orvane" --config "$run/settings.json" "$@"
