# Authenticode signing of the package's programs, sourced by make-package.sh and
# finish-uninstaller.sh. VONTARO_SIGN_CERT names a PKCS#12 file (.pfx, .p12) holding the
# certificate and its private key, VONTARO_SIGN_PASSWORD its password (it may be empty, but it
# must be set); without either, nothing is signed, and with only one of them packaging fails.
# VONTARO_SIGN_REPRODUCIBLE=1 gives every signature the time SOURCE_DATE_EPOCH, so that the same
# tree gives the same signed files; VONTARO_SIGN_TIMESTAMP_URL names an RFC 3161 time-stamp
# server that vouches for the time instead (its answer differs from run to run).

signing_configured() {
    [ -n "${VONTARO_SIGN_CERT:-}" ] && [ -n "${VONTARO_SIGN_PASSWORD+set}" ]
}

# Fails unless signing is configured whole or not at all: a certificate without its password
# must not give an unsigned release that looks like a signed one.
check_signing_settings() {
    if [ -n "${VONTARO_SIGN_CERT:-}" ] && [ -z "${VONTARO_SIGN_PASSWORD+set}" ]; then
        echo "error: VONTARO_SIGN_CERT is set but VONTARO_SIGN_PASSWORD is not: set it (empty" \
            "for a certificate without a password) or unset VONTARO_SIGN_CERT" >&2
        return 1
    fi
    if [ -z "${VONTARO_SIGN_CERT:-}" ] && [ -n "${VONTARO_SIGN_PASSWORD:-}" ]; then
        echo "error: VONTARO_SIGN_PASSWORD is set but VONTARO_SIGN_CERT is not" >&2
        return 1
    fi
    if signing_configured && [ ! -r "$VONTARO_SIGN_CERT" ]; then
        echo "error: cannot read the certificate VONTARO_SIGN_CERT=$VONTARO_SIGN_CERT" >&2
        return 1
    fi
    if [ "${VONTARO_SIGN_REPRODUCIBLE:-}" = 1 ] && [ -n "${VONTARO_SIGN_TIMESTAMP_URL:-}" ]; then
        echo "error: a time-stamp server's answer differs from run to run: choose" \
            "VONTARO_SIGN_REPRODUCIBLE or VONTARO_SIGN_TIMESTAMP_URL" >&2
        return 1
    fi
}

# The password goes through a file, not the command line, where every user of the machine
# could read it. with_password_file COMMAND...: runs COMMAND with the file's name in $password.
with_password_file() {
    local status=0
    password=$(mktemp)
    chmod 600 "$password"
    printf '%s' "$VONTARO_SIGN_PASSWORD" >"$password"
    "$@" || status=$?
    rm -f "$password"
    return "$status"
}

# sign_program FILE: signs FILE in place with osslsigncode, SHA-256 digest.
sign_program() {
    local file=$1 signed="$1.signed" options=() status=0
    if [ "${VONTARO_SIGN_REPRODUCIBLE:-}" = 1 ]; then
        options+=(-time "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH is needed for a fixed signing time}")
    fi
    if [ -n "${VONTARO_SIGN_TIMESTAMP_URL:-}" ]; then
        options+=(-ts "$VONTARO_SIGN_TIMESTAMP_URL")
    fi
    run_osslsigncode() {
        osslsigncode sign -pkcs12 "$VONTARO_SIGN_CERT" -readpass "$password" -h sha256 \
            -n "Vontaro" "${options[@]}" -in "$file" -out "$signed" >/dev/null
    }
    with_password_file run_osslsigncode || status=$?
    if [ "$status" -ne 0 ]; then
        rm -f "$signed"
        echo "error: could not sign $file with $VONTARO_SIGN_CERT" >&2
        return "$status"
    fi
    mv "$signed" "$file"
}

# sign_detached FILE: writes FILE.p7s, a detached CMS signature (DER) of FILE by the same
# certificate, without signed attributes, so that it carries no time of its own. Verify with
#   openssl cms -verify -binary -inform DER -in FILE.p7s -content FILE -CAfile CA.pem
sign_detached() {
    local file=$1 keys status=0
    keys=$(mktemp)
    chmod 600 "$keys"
    export_keys() {
        openssl pkcs12 -in "$VONTARO_SIGN_CERT" -passin "file:$password" -nodes -out "$keys" \
            2>/dev/null
    }
    with_password_file export_keys || status=$?
    if [ "$status" -eq 0 ]; then
        openssl cms -sign -binary -noattr -md sha256 -in "$file" -signer "$keys" \
            -outform DER -out "$file.p7s" || status=$?
    fi
    rm -f "$keys"
    if [ "$status" -ne 0 ]; then
        rm -f "$file.p7s"
        echo "error: could not sign $file with $VONTARO_SIGN_CERT" >&2
    fi
    return "$status"
}
