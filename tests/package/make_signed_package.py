"""Makes the package once more, signed with a throwaway self-signed certificate, as a release
with a real certificate would be:

    make_signed_package.py WINDOWS_BUILD OUTPUT_DIR

OUTPUT_DIR gets the package's files and certificate.pem, the certificate to verify them with;
OUTPUT_DIR/again the same package made a second time.
"""

import os
import secrets
import subprocess
import sys
from pathlib import Path

SOURCE_DIR = Path(__file__).resolve().parents[2]


def main():
    build, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    key, certificate, bundle = (output / name for name in
                                ("key.pem", "certificate.pem", "certificate.pfx"))
    password = secrets.token_hex(8)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=Vontaro test signing", "-keyout", key, "-out", certificate],
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    subprocess.run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", certificate,
                    "-out", bundle, "-passout", "pass:" + password],
                   check=True, stdin=subprocess.DEVNULL)
    key.unlink()
    # With the signing time fixed, twice: the second into again/, to hold against the first.
    environment = dict(os.environ, VONTARO_SIGN_CERT=str(bundle),
                       VONTARO_SIGN_PASSWORD=password, VONTARO_SIGN_REPRODUCIBLE="1")
    for folder in (output, output / "again"):
        subprocess.run([SOURCE_DIR / "packaging" / "make-package.sh", build, folder],
                       check=True, env=environment, stdin=subprocess.DEVNULL)
    bundle.unlink()


if __name__ == "__main__":
    main()
