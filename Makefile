# `make play` and `make test` install what is missing, then build into build/. `make install` and
# `make package` install the game or make its Debian package.
BUILD      ?= build
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
DESTDIR    ?=
CMAKE_ARGS ?=

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
# One progress line instead of the build's output; the output goes to the named log under $(BUILD)/.
QUIET     = tools/quiet-build.sh

.PHONY: deps configure build play install uninstall package test bench fuzz clean

deps:
	@tools/install-deps.sh

configure: deps
	@$(CONFIGURE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game: no tests, benchmarks, fuzz target or .NET peer.
play: deps
	@$(QUIET) $(BUILD)/play-build.log "Building the game" \
	  sh -c '$(CONFIGURE) && cmake --build $(BUILD) -j $(JOBS) --target tollivex'
	@$(BUILD)/tollivex $(ARGS)

# The game, its tools, content, desktop entry, icons, AppStream file and manual page under $(DESTDIR)$(PREFIX).
install: deps
	@$(QUIET) $(BUILD)/install-build.log "Building the game" \
	  sh -c '$(CONFIGURE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) && cmake --build $(BUILD) -j $(JOBS) --target game-files'
	@DESTDIR='$(DESTDIR)' $(QUIET) $(BUILD)/install.log "Installing into $(DESTDIR)$(PREFIX)" cmake --install $(BUILD)

# Removes what the last `make install` installed (its list is $(BUILD)/install_manifest.txt); saves stay.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)" >&2; exit 1; }
	@xargs -d '\n' rm -f -- < $(BUILD)/install_manifest.txt
	@echo "Removed $$(wc -l < $(BUILD)/install_manifest.txt) installed files"

# $(BUILD)/tollivex_<version>_<arch>.deb, for `apt-get install ./$(BUILD)/tollivex_*.deb`.
package: deps
	@$(QUIET) $(BUILD)/package-build.log "Building the game" \
	  sh -c '$(CONFIGURE) && cmake --build $(BUILD) -j $(JOBS) --target game-files'
	@$(QUIET) $(BUILD)/package.log "Packaging" sh -c 'cd $(BUILD) && cpack -G DEB'
	@ls $(BUILD)/tollivex_*.deb

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/tollivex-bench $(ARGS)

fuzz: deps
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTOLLIVEX_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_nrbf_reader
	@# New inputs and findings go to the build folder; the committed seed corpus is only read.
	@mkdir -p $(BUILD)-fuzz/corpus $(BUILD)-fuzz/findings
	@$(BUILD)-fuzz/fuzz_nrbf_reader -max_total_time=$${FUZZ_SECONDS:-600} -print_final_stats=1 \
		-artifact_prefix=$(BUILD)-fuzz/findings/ $(BUILD)-fuzz/corpus tests/fuzz/corpus

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz
