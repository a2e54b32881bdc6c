s/start="20071122233000 +0000" stop="20071123001500 +0000" channel="anime.example.jp"><title>Planetes/start="20071122220000 +0000" stop="20071122224500 +0000" channel="anime.example.jp"><title>Planetes/
/<title>Alien<\/title>/d
