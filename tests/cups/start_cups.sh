#!/bin/sh
# Starts a private CUPS server for the printing tests and makes a PDF printer its default printer.
#
# Everything the server keeps (configuration, spool, logs, the printed PDFs) lives in STATE_DIR; it
# listens only on the socket SOCKET; the tests reach it through CUPS_SERVER. The machine's own CUPS
# set-up is neither used nor changed, with one exception: cups-pdf reads its settings only from
# /etc/cups, so this script writes /etc/cups/cups-pdf-INSTANCE.conf for a queue of its own, and
# stop_cups.sh removes it again.
#
# Queues: DuskplanPDF (the default) writes every job as a PDF file into STATE_DIR/out; Duskplan600
# offers no 300 dpi and writes its jobs to STATE_DIR/out600.ps. The server keeps every job's own
# file (the PDF that the program sent) in STATE_DIR/spool as d<job>-001.
#
# Usage: start_cups.sh STATE_DIR SOCKET INSTANCE
set -eu
state=$1
socket=$2
instance=$3
here=$(cd "$(dirname "$0")" && pwd)

# A server left behind by an interrupted run goes first.
sh "$here/stop_cups.sh" "$state" "$socket" "$instance"

rm -rf "$state"
mkdir -p "$state"

if [ "$(id -u)" -ne 0 ]; then
    # cups-pdf runs only as root, and only root may write its settings file.
    echo "the printing tests need root: they are skipped" | tee "$state/unavailable" >&2
    exit 0
fi

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
for needed in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat /usr/lib/cups/backend/cups-pdf "$ppd" \
    /usr/bin/pdftoppm /usr/bin/pdftotext; do
    if [ ! -e "$needed" ]; then
        echo "missing $needed: install cups printer-driver-cups-pdf poppler-utils (./setup.sh test does)" >&2
        exit 1
    fi
done

mkdir -p "$state/etc/ppd" "$state/spool/tmp" "$state/run" "$state/cache" "$state/log" "$state/out" \
    "$state/pdfspool" "$state/home"

cat >"$state/etc/cups-files.conf" <<CONF
ServerRoot $state/etc
RequestRoot $state/spool
TempDir $state/spool/tmp
StateDir $state/run
CacheDir $state/cache
AccessLog $state/log/access_log
ErrorLog $state/log/error_log
PageLog $state/log/page_log
FileDevice Yes
SystemGroup root
CONF

cat >"$state/etc/cupsd.conf" <<CONF
Listen $socket
Browsing No
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cat >"/etc/cups/cups-pdf-$instance.conf" <<CONF
Out $state/out
AnonDirName $state/out
Spool $state/pdfspool
Log $state/log
Grp root
CONF

# The same PDF printer, but without 150 and 300 dpi.
sed -e '/^\*Resolution \(150\|300\)dpi/d' -e 's/^\*DefaultResolution: .*/*DefaultResolution: 600dpi/' \
    "$ppd" >"$state/no300.ppd"

/usr/sbin/cupsd -f -c "$state/etc/cupsd.conf" -s "$state/etc/cups-files.conf" \
    </dev/null >"$state/log/cupsd.out" 2>&1 &
echo $! >"$state/cupsd.pid"

export CUPS_SERVER="$socket" CUPS_SERVERROOT="$state/etc" HOME="$state/home"
unset LPDEST PRINTER
tries=0
until lpstat -r 2>/dev/null | grep -q "is running"; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
        echo "the CUPS server did not start; see $state/log" >&2
        exit 1
    fi
    sleep 0.1
done

lpadmin -p DuskplanPDF -E -v "cups-pdf:/$instance" -P "$ppd" -o PageSize=A4 2>>"$state/log/lpadmin.log"
lpadmin -p Duskplan600 -E -v "file://$state/out600.ps" -P "$state/no300.ppd" -o PageSize=A4 \
    2>>"$state/log/lpadmin.log"
lpadmin -d DuskplanPDF
echo "CUPS is running on $socket with DuskplanPDF as the default printer"
