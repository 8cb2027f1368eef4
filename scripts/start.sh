#!/usr/bin/env bash
# Installs what is missing, builds (the first time takes minutes; afterwards only what
# changed), and starts qznomina from its working folder, which holds Sistemas.ini.
# Without a Sistemas.ini there, one is written for the embedded default (SQLite files in
# the data folder, first account ADMIN / ADMIN). The program's exit status is the
# script's: 0 after the frame was closed, non-zero for a start that never reached it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PROGRAM="$ROOT/build/src/app/qznomina"
# A program newer than every source it is built from is started as it is: the build
# system's own check of an unchanged tree takes half a minute.
if [ -x "$PROGRAM" ] && [ -z "$(find "$ROOT/src" "$ROOT/CMakeLists.txt" -newer "$PROGRAM" -print -quit)" ]; then
  "$ROOT/scripts/setup.sh" --packages-only
else
  "$ROOT/scripts/setup.sh" qznomina
fi

WORK="${QZNOMINA_HOME:-$HOME/qznomina}"
# The data folder, its databases and Sistemas.ini (which holds the first password)
# are the owner's alone.
umask 077
mkdir -p "$WORK/datos"
chmod 700 "$WORK" "$WORK/datos"
if [ ! -f "$WORK/Sistemas.ini" ]; then
  cat > "$WORK/Sistemas.ini" <<INI
[Sistemas]
RutaDatos=$WORK/datos
TipoNomina=1

[Instalacion]
UsuarioInicial=ADMIN
ClaveInicial=ADMIN
TokenReportes=QZNOMINA-REPORTES-1
INI
  echo "Carpeta de trabajo creada: $WORK (base de datos local SQLite; primer usuario ADMIN, clave ADMIN: cámbiela al entrar)"
fi
cd "$WORK"
exec "$PROGRAM"
